! The Fortran twin of curves.c: the same plot, written to the same files
! byte for byte (PostScript and the Java applet apart from their dates).
program curves
  use velkor
  implicit none
  call plot(' ', 'curves.met')  ! the default device: the GKSKOR metafile
  call plot('PSCL', 'curves.ps')
  call plot('CGM', 'curves.cgm')
  call plot('TIFF', 'curves.tif')
  call plot('TEKT', 'curves.tek')
  call plot('LN03', 'curves.ln3')
  call plot('KYOC', 'curves.kyo')
  call plot('HPGL', 'curves.hpg')
  call plot('JAVA', 'curves.java')  ! the class is named after the file: curves

contains

  subroutine plot(keyword, file)
    character(len=*), intent(in) :: keyword, file
    integer, parameter :: n = 21
    character(len=*), parameter :: heading = 'Damped sine with error bars, cosine as a spline'
    real :: x(n), y1(n), y2(n), err(n)
    integer :: i

    do i = 1, n
      x(i) = 0.5 * real(i - 1)
      y1(i) = real(sin(dble(x(i)))) * real(exp(-0.1d0 * dble(x(i))))
      y2(i) = 0.8 * real(cos(0.6d0 * dble(x(i))))
      err(i) = 0.05 + 0.01 * real(i - 1)
    end do

    if (keyword /= ' ') call metafl(keyword)
    call filmod('DELE')  ! a new run replaces the file
    call setfil(file)
    call velini()
    call graf(0.0, 10.0, 0.0, 2.0, -1.5, 1.5, -1.5, 0.5)

    ! A heading centred above the axis system.
    call titlin(heading, 1)
    call htitle(50)
    call title()

    call errbar(x, y1, err, err, n)  ! with the symbol of the first curve
    call chncrv('BOTH')              ! each curve its own colour and line style
    call incmrk(1)                   ! a symbol at every point
    call curve(x, y1, n)
    call polcrv('SPLI')  ! the second curve as a spline through its points
    call curve(x, y2, n)

    call endgrf()
    call velfin()
  end subroutine plot
end program curves
