! The Fortran twin of colourplot.c: the same colour plot and shaded contour
! plot, written to the same files byte for byte (PostScript apart from its
! date). The matrices are in Fortran's column order, z(i, j) at x(i), y(j);
! the library hands them to the C routines transposed.
program colourplot
  use velkor
  implicit none
  integer, parameter :: nx = 60, ny = 40
  call colour_plot('PSCL', 'colourplot.ps')
  call colour_plot('TIFF', 'colourplot.tif')
  call shaded_contours('PSCL', 'shadedcontours.ps')
  call shaded_contours('TIFF', 'shadedcontours.tif')

contains

  ! Computed in double precision and rounded once, as in C.
  real function surface_value(x, y)
    real, intent(in) :: x, y
    surface_value = real(sin(dble(x)) * cos(0.8d0 * dble(y)) + 0.1d0 * dble(x))
  end function surface_value

  subroutine colour_plot(keyword, file)
    character(len=*), intent(in) :: keyword, file
    real :: z(nx, ny)
    integer :: i, j

    do j = 1, ny
      do i = 1, nx
        z(i, j) = surface_value(6.0 * real(i - 1) / real(nx - 1), &
                                4.0 * real(j - 1) / real(ny - 1))
      end do
    end do

    call metafl(keyword)
    call filmod('DELE')  ! a new run replaces the file
    call setfil(file)
    call velini()
    call name('X', 'X')
    call name('Y', 'Y')
    call name('sin x cos 0.8y + 0.1x', 'Z')
    call vkxbar(60)  ! the colour bar a little apart from the axes
    call autres(nx, ny)  ! one point per element, without gaps
    call graf3(0.0, 6.0, 0.0, 1.0, 0.0, 4.0, 0.0, 1.0, -1.0, 1.6, -1.0, 0.5)
    call crvmat(z, nx, ny, 1, 1)
    call endgrf()
    call velfin()
  end subroutine colour_plot

  subroutine shaded_contours(keyword, file)
    character(len=*), intent(in) :: keyword, file
    real :: x(nx), y(ny), z(nx, ny), lev(14)
    integer :: i, j

    do i = 1, nx
      x(i) = 6.0 * real(i - 1) / real(nx - 1)
    end do
    do j = 1, ny
      y(j) = 4.0 * real(j - 1) / real(ny - 1)
    end do
    do j = 1, ny
      do i = 1, nx
        z(i, j) = surface_value(x(i), y(j))
      end do
    end do
    do i = 1, 14
      lev(i) = -1.0 + 0.2 * real(i - 1)
    end do

    call metafl(keyword)
    call filmod('DELE')
    call setfil(file)
    call velini()
    call name('X', 'X')
    call name('Y', 'Y')
    call graf(0.0, 6.0, 0.0, 1.0, 0.0, 4.0, 0.0, 1.0)
    call conshd(x, nx, y, ny, z, lev, 14)  ! bands in the colours of the scale
    call labels('FLOA', 'CONTOUR')         ! contour lines labelled with their level
    call labdig(1, 'CONTOUR')
    call color('FORE')
    do i = 1, 14, 2
      call contur(x, nx, y, ny, z, lev(i))
    end do
    call endgrf()
    call velfin()
  end subroutine shaded_contours
end program colourplot
