! The Fortran twin of maps.c: the same two world maps, written to maps.ps
! byte for byte (apart from its creation date). The map data come from the
! installation's map folder ($VELKOR/map).
program maps
  use, intrinsic :: iso_c_binding, only: c_char, c_null_char
  use velkor
  implicit none

  ! map has no Fortran entry (docs/fortran.md): the program calls the C
  ! routine itself, with terminated strings.
  interface
    subroutine map_c(area, kind) bind(c, name='map')
      import :: c_char
      character(kind=c_char), intent(in) :: area(*), kind(*)
    end subroutine map_c
  end interface

  integer :: ink

  call metafl('POST')
  call setfil('maps.ps')
  call velini()
  call getclr(ink)

  ! Left: the whole globe, cylindrical, with labelled axes.
  call axspos(300, 1150)
  call axslen(1300, 650)
  call labels('MAP', 'XY')
  call labdig(-1, 'XY')
  call projct('CYLI')
  call grafmp(-180.0, 180.0, -180.0, 90.0, -90.0, 90.0, -90.0, 30.0)
  call setclr(160)
  call shdpat(16)
  call shdmap('ALL')
  call setclr(ink)
  call world()
  call setclr(250)
  call map_c('ALL' // c_null_char, 'POLI' // c_null_char)
  call setclr(40)
  call gridmp(1, 1)
  call setclr(ink)
  call endgrf()

  ! Right: an orthographic globe looking at the Indian Ocean.
  call axspos(1750, 1550)
  call axslen(1100, 1100)
  call projct('ORTH')
  call mappol(70.0, 10.0)
  call grafmp(-180.0, 180.0, -180.0, 30.0, -90.0, 90.0, -90.0, 30.0)
  call setclr(160)
  call shdmap('ALL')
  call setclr(ink)
  call mapbas('GSHL')
  call world()
  call setclr(40)
  call gridmp(1, 1)
  call setclr(ink)
  call endgrf()

  call zolbpl(2)
  call velfin()
  print '(a)', 'maps.ps: two world maps'
end program maps
