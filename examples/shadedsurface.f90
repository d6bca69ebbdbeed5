! The Fortran twin of shadedsurface.c: the same matrix in Fortran's column
! order, z(i, j) at x(i), y(j); the library hands it to surshd transposed,
! so both programs write the same files.
program shadedsurface
  use velkor
  implicit none
  call plot('TIFF', 'shadedsurface.tif', 'SMOOTH')
  call plot('PSCL', 'shadedsurface.ps', 'FLAT')

contains

  subroutine plot(keyword, file, mode)
    character(len=*), intent(in) :: keyword, file, mode
    integer, parameter :: n = 41
    real :: x(n), y(n), z(n, n)
    integer :: i, j

    do i = 1, n
      x(i) = -4.0 + 0.2 * real(i - 1)
      y(i) = x(i)
    end do
    do j = 1, n
      do i = 1, n
        z(i, j) = real(sin(dble(x(i))) * cos(dble(y(j))) * &
                       exp(-(dble(x(i)) * dble(x(i)) + dble(y(j)) * dble(y(j))) / 8.0d0))
      end do
    end do

    call metafl(keyword)
    call filmod('DELE')
    call setfil(file)
    call velini()
    call axspos(450, 1800)
    call axslen(1600, 1600)
    call name('X-axis', 'X')
    call name('Y-axis', 'Y')
    call name('Z-axis', 'Z')
    call labdig(1, 'XYZ')
    call view3d(-5.0, -6.0, 4.0, 'ABS')
    call graf3d(-4.0, 4.0, -4.0, 2.0, -4.0, 4.0, -4.0, 2.0, -1.0, 1.0, -1.0, 0.5)

    call shdmod(mode, 'SURFACE')
    call surmsh('ON')
    call setclr(255)
    call surshd(x, n, y, n, z)

    ! The colour bar of the same scale beside the box.
    call height(30)
    call zaxis(-1.0, 1.0, -1.0, 0.5, 1400, 'Height', 0, 0, 2550, 1750)
    call endgrf()
    call velfin()
  end subroutine plot
end program shadedsurface
