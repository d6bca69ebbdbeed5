! The Fortran twin of surface.c: the same mesh surface with hidden lines,
! written to the same files byte for byte (PostScript apart from its date).
! surfun calls the function f with the addresses of x and y. f lives in a
! module rather than inside the program: an internal procedure passed as an
! argument needs a trampoline, which gives the program an executable stack.
module surface_function
  implicit none
  private
  public :: f

contains

  ! As in C: the squares and their sum in single precision, the rest in
  ! double precision, rounded once at the end.
  real function f(x, y)
    real, intent(in) :: x, y
    f = real(sin(dble(x)) * cos(dble(y)) * exp(dble(-(x * x + y * y)) / 8.0d0))
  end function f
end module surface_function

program surface
  use velkor
  use surface_function, only: f
  implicit none
  call plot(' ', 'surface.met')  ! the default device: the GKSKOR metafile
  call plot('PSCL', 'surface.ps')

contains

  subroutine plot(keyword, file)
    character(len=*), intent(in) :: keyword, file
    character(len=*), parameter :: heading = 'z = sin(x) cos(y) exp(-(x*x + y*y) / 8)'
    integer :: centre

    if (keyword /= ' ') call metafl(keyword)
    call filmod('DELE')  ! a new run replaces the file
    call setfil(file)
    call velini()
    call axspos(500, 1800)
    call axslen(1600, 1600)
    call name('X-axis', 'X')
    call name('Y-axis', 'Y')
    call name('Z-axis', 'Z')
    call labdig(1, 'XYZ')
    call view3d(-5.0, -6.0, 4.0, 'ABS')
    call graf3d(-4.0, 4.0, -4.0, 2.0, -4.0, 4.0, -4.0, 2.0, -1.0, 1.0, -1.0, 0.5)
    call grid3d(1, 1, 'BACK')

    call height(50)
    centre = 500 + 800
    call messag(heading, centre - nlmess(heading) / 2, 150)

    ! Lines every 0.4 units, each evaluated at four points per line
    ! distance; the lines hide whatever lies behind them.
    call surfun(f, 4, 0.4, 4, 0.4)

    call endgrf()
    call velfin()
  end subroutine plot
end program surface
