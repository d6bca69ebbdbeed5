! The Fortran twin of dialog.c: the same dialog on the terminal, the same
! plot from its answers. The widget identifiers are INTEGER results in the
! last argument; the text comes back blank-padded into a CHARACTER*132.
program dialog
  use velkor
  implicit none
  integer, parameter :: n = 201
  character(len=132) :: heading
  character(len=5), parameter :: colours(3) = [character(len=5) :: 'RED', 'GREEN', 'BLUE']
  real :: x(n), y(n), periods
  integer :: ip, id, id_title, id_periods, id_grid, id_colour, i, ival

  call swgmod('ASCI')
  call wgini('VERT', ip)
  call wglab(ip, 'A sine curve, drawn as you choose:', id)
  call wgltxt(ip, 'Title', 'Sine', 40, id_title)
  call wgscl(ip, 'Periods', 1.0, 5.0, 2.0, 0, id_periods)
  call wgbut(ip, 'Grid', 1, id_grid)
  call wglis(ip, 'Red|Green|Blue', 3, id_colour)
  call wgok(ip, id)
  call wgfin()

  call gwgtxt(id_title, heading)
  call gwgscl(id_periods, periods)
  do i = 1, n
    x(i) = 0.05 * real(i - 1)
    y(i) = real(sin(6.283185307179586d0 * dble(periods) * dble(x(i)) / 10.0d0))
  end do

  call setfil('dialog.met')
  call velini()
  call graf(0.0, 10.0, 0.0, 2.0, -1.0, 1.0, -1.0, 0.5)
  call titlin(trim(heading), 1)
  call title()
  call gwgbut(id_grid, ival)
  if (ival == 1) call grid(1, 1)
  call gwglis(id_colour, ival)
  call color(trim(colours(ival)))
  call curve(x, y, n)
  call color('FORE')
  call endgrf()
  call velfin()
end program dialog
