! The Fortran twin of contour.c: the same matrix in Fortran's column order,
! z(i, j) at x(i), y(j); the library hands it to the contour routine
! transposed, so both programs write the same files.
program contour
  use velkor
  implicit none
  call plot(' ', 'contour.met')
  call plot('PSCL', 'contour.ps')

contains

  subroutine plot(keyword, file)
    character(len=*), intent(in) :: keyword, file
    integer, parameter :: nx = 41, ny = 31
    real :: x(nx), y(ny), z(nx, ny), level
    integer :: i, j

    do i = 1, nx
      x(i) = -2.0 + 0.1 * real(i - 1)
    end do
    do j = 1, ny
      y(j) = -1.5 + 0.1 * real(j - 1)
    end do
    do j = 1, ny
      do i = 1, nx
        z(i, j) = x(i) * x(i) - y(j) * y(j) + &
                  real(exp(-4.0d0 * ((dble(x(i)) - 1.0d0)**2 + dble(y(j))**2)))
      end do
    end do

    if (keyword /= ' ') call metafl(keyword)
    call filmod('DELE')
    call setfil(file)
    call velini()
    call height(36)
    call name('X axis', 'X')
    call name('Y axis', 'Y')
    call graf(-2.0, 2.0, -2.0, 0.5, -1.5, 1.5, -1.5, 0.5)
    do i = 0, 10
      level = -2.0 + 0.5 * real(i)
      if (mod(i, 2) == 0) then
        call setclr(50 + 20 * i)
        call labels('FLOAT', 'CONTUR')
      else
        call setclr(255)
        call labels('NONE', 'CONTUR')
      end if
      call contur(x, nx, y, ny, z, level)
    end do
    call setclr(255)
    call endgrf()
    call velfin()
  end subroutine plot
end program contour
