! The Fortran twin of gallery.c: the same page of everyday plots, written to
! the same files byte for byte (PostScript apart from its date). The pie's
! hook usrpie is an external subroutine, which the library finds by its name
! and calls with every argument by address.
program gallery
  use velkor
  implicit none
  call whole_page('PSCL', 'gallery.ps')
  call whole_page('TIFF', 'gallery.tif')

contains

  subroutine whole_page(keyword, file)
    character(len=*), intent(in) :: keyword, file
    call metafl(keyword)
    call filmod('DELE')
    call setfil(file)
    call velini()
    call curves_with_legend()
    call grouped_bars()
    call exploded_pie()
    call velfin()
  end subroutine whole_page

  subroutine curves_with_legend()
    integer, parameter :: n = 41
    character(len=3*24) :: cbuf
    real :: x(n), y1(n), y2(n), y3(n)
    integer :: i

    do i = 1, n
      x(i) = 0.25 * real(i - 1)
      y1(i) = real(sin(dble(x(i))))
      y2(i) = real(cos(dble(x(i))))
      y3(i) = 0.5 * real(sin(2.0d0 * dble(x(i))))
    end do
    call axspos(350, 950)
    call axslen(1000, 650)
    call name('Angle', 'X')
    call name('Amplitude', 'Y')
    call titlin('Three curves with a grid', 1)
    call titlin('and a second Y axis', -3)
    call setgrf('NAME', 'NAME', 'LABELS', 'NONE')
    call graf(0.0, 10.0, 0.0, 2.0, -1.0, 1.0, -1.0, 0.5)
    call title()
    call grid(2, 2)
    ! The right-hand axis in per cent of the amplitude.
    call yaxis(-100.0, 100.0, -100.0, 50.0, 650, 'Per cent', 0, 1349, 950)
    call legini(cbuf, 3, 24)
    call chncrv('BOTH')
    call incmrk(8)
    call curve(x, y1, n)
    call curve(x, y2, n)
    call curve(x, y3, n)
    call leglin(cbuf, 'sin x', 1)
    call leglin(cbuf, 'cos x', 2)
    call leglin(cbuf, 'sin 2x / 2', 3)
    call legtit('Curves')
    call legpos(300, 1250)  ! below the plot, where no curve or grid line runs
    call legend(cbuf, 7)
    call endgrf()
    call chncrv('NONE')
    call incmrk(0)
  end subroutine curves_with_legend

  subroutine grouped_bars()
    character(len=3*12) :: cbuf
    real :: x(4) = [1.0, 2.0, 3.0, 4.0], y0(4) = [0.0, 0.0, 0.0, 0.0]
    real :: a(4) = [3.0, 5.0, 4.0, 6.0], b(4) = [2.0, 4.0, 5.0, 3.0], c(4) = [1.0, 3.0, 2.0, 4.0]

    call axspos(2000, 950)
    call axslen(850, 650)
    call name('Quarter', 'X')
    call name('Sales', 'Y')
    call titlin('Grouped bars', 1)
    call titlin(' ', 3)
    call setgrf('NAME', 'NAME', 'TICKS', 'TICKS')
    call graf(0.0, 5.0, 0.0, 1.0, 0.0, 8.0, 0.0, 2.0)
    call title()
    call legini(cbuf, 3, 12)
    call bargrp(3, 0.1)
    call barwth(0.8)
    call bars(x, y0, a, 4)
    call bars(x, y0, b, 4)
    call bars(x, y0, c, 4)
    call leglin(cbuf, 'North', 1)
    call leglin(cbuf, 'South', 2)
    call leglin(cbuf, 'West', 3)
    call legtit(' ')
    call legend(cbuf, 8)
    call endgrf()
  end subroutine grouped_bars

  subroutine exploded_pie()
    character(len=5*10) :: cbuf
    real :: v(5) = [30.0, 20.0, 25.0, 15.0, 10.0]

    call axspos(900, 1950)
    call axslen(1100, 800)
    call legini(cbuf, 5, 10)
    call leglin(cbuf, 'Rent', 1)
    call leglin(cbuf, 'Food', 2)
    call leglin(cbuf, 'Travel', 3)
    call leglin(cbuf, 'Books', 4)
    call leglin(cbuf, 'Other', 5)
    call labels('PERC', 'PIE')
    call piegrf(cbuf, 1, v, 5)
    call endgrf()
  end subroutine exploded_pie
end program gallery

! Explodes the third segment of the pie. The library proposes every setting
! of the segment; this hook changes only the offset e. The namelist names the
! settings it leaves alone, as the C twin's (void) casts do.
subroutine usrpie(i, v, p, r, e, phi, dy, seg, lab)
  implicit none
  integer, intent(in) :: i
  real, intent(in) :: v, p
  integer, intent(inout) :: r, e, dy, seg, lab
  real, intent(inout) :: phi
  namelist /unchanged/ v, p, r, phi, dy, seg, lab
  if (i == 3) e = 60
end subroutine usrpie
