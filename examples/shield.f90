! The Fortran twin of shield.c: the same plot, written to the same files
! byte for byte (PostScript apart from its creation date).
program shielding
  use velkor
  implicit none
  call plot(' ', 'shield.met')  ! the default device: the GKSKOR metafile
  call plot('PSCL', 'shield.ps')

contains

  subroutine plot(keyword, file)
    character(len=*), intent(in) :: keyword, file
    integer, parameter :: n = 41
    character(len=40) :: cbuf
    integer :: px(5) = [2200, 2400, 2450, 2300, 2180]
    integer :: py(5) = [900, 850, 1000, 1080, 1020]
    real :: x(n), y1(n), y2(n)
    integer :: i

    do i = 1, n
      x(i) = 0.25 * real(i - 1)
      y1(i) = real(sin(dble(x(i)))) * real(exp(-0.1d0 * dble(x(i))))
      y2(i) = 0.8 * real(cos(0.6d0 * dble(x(i))))
    end do

    if (keyword /= ' ') call metafl(keyword)
    call filmod('DELE')  ! a new run replaces the file
    call setfil(file)
    call velini()
    call axspos(450, 1800)
    call axslen(2200, 1400)
    call graf(0.0, 10.0, 0.0, 2.0, -1.5, 1.5, -1.5, 0.5)

    ! The legend, texts and symbols keep later lines off themselves.
    call shield('LEGE', 'ON')
    call shield('MESS', 'ON')
    call shield('SYMB', 'ON')
    call legini(cbuf, 2, 20)
    call leglin(cbuf, 'damped sine', 1)
    call leglin(cbuf, 'cosine', 2)
    call height(40)
    call messag('The curves pass behind this text', 700, 1050)
    call hsymbl(80)
    call rlsymb(8, 3.0, 0.0)
    call rlsymb(8, 6.0, 0.0)

    ! Regions of the program's own, drawn with a frame of thickness 2.
    call frame(2)
    call shlcir(780, 700, 90)
    call shlell(1800, 1250, 160, 60, 30.0)
    call shlpol(px, py, 5)
    call frame(1)

    call chncrv('COLO')
    call curve(x, y1, n)
    call curve(x, y2, n)
    call legend(cbuf, 7)

    call endgrf()
    call velfin()
  end subroutine plot
end program shielding
