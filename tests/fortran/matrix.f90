! A matrix in Fortran's column order: the contours drawn from it are those
! its C twin (matrix_twin.c) draws from the same values in row order.
program matrix
  use velkor
  implicit none
  integer, parameter :: nx = 7, ny = 5
  real :: x(nx), y(ny), z(nx, ny)
  integer :: i, j

  do i = 1, nx
    x(i) = real(i - 1)
  end do
  do j = 1, ny
    y(j) = 0.5 * real(j - 1)
  end do
  do j = 1, ny
    do i = 1, nx
      z(i, j) = 0.25 * x(i) * x(i) + 3.0 * y(j) - x(i) * y(j)
    end do
  end do

  call setfil('matrix.met')
  call velini()
  call graf(0.0, 6.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.5)
  do i = 1, 5
    call contur(x, nx, y, ny, z, real(i) - 0.5)
  end do
  call conmat(z, nx, ny, 2.0)
  call endgrf()
  call velfin()
end program matrix
