! The gridding of scattered points from Fortran: the work array may have the
! shape of the matrix or be a plain vector, as any work array of nx*ny values;
! nodes hit exactly keep the mark -1 in the integer matrix. A call that
! getmat refuses (no points) leaves the program's matrices as they were.
program getmat_work
  use velkor
  implicit none
  integer, parameter :: nx = 4, ny = 3, np = 3
  real :: xs(np) = [1.0, 2.0, 0.5], ys(np) = [0.0, 1.0, 1.5], zs(np) = [7.0, -3.0, 2.0]
  real :: z2(nx, ny), w2(nx, ny), z1(nx, ny), w1(nx * ny)
  real :: z0(nx, ny)
  integer :: i2(nx, ny), i1(nx, ny), i0(nx, ny)
  integer :: failures = 0

  call metafl('GKSK')
  call setfil('getmat.met')
  call velini()
  call graf(0.0, 3.0, 0.0, 1.0, 0.0, 2.0, 0.0, 1.0)
  call getmat(xs, ys, zs, np, z2, nx, ny, 9.0, i2, w2)
  call getmat(xs, ys, zs, np, z1, nx, ny, 9.0, i1, w1)
  z0 = z1
  i0 = i1
  call getmat(xs, ys, zs, 0, z1, nx, ny, 9.0, i1, w1)
  call endgrf()
  call velfin()

  ! Points on the nodes (2, 1) and (3, 2) fix them; the matrices agree.
  if (z2(2, 1) /= 7.0 .or. i2(2, 1) /= -1) failures = failures + 1
  if (z2(3, 2) /= -3.0 .or. i2(3, 2) /= -1) failures = failures + 1
  if (any(z0 /= z2) .or. any(i0 /= i2)) failures = failures + 1
  if (any(z1 /= z0) .or. any(i1 /= i0)) failures = failures + 1
  if (failures > 0) then
    print '(a,i0)', 'getmat_work: failed checks: ', failures
    stop 1
  end if
  print '(a)', 'getmat_work: all checks passed'
end program getmat_work
