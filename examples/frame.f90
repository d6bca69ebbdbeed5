! The Fortran twin of frame.c: the page frame and a diagonal cross in the
! default GKSKOR metafile, the same file byte for byte.
program page_frame
  use velkor
  implicit none
  real, parameter :: w = 2969.0, h = 2099.0  ! the default page, plot units
  real :: version

  call velini()
  call setclr(50)  ! a blue of the rainbow table
  call xjdraw(100.0, 100.0, 3)
  call xjdraw(w - 100.0, 100.0, 2)
  call xjdraw(w - 100.0, h - 100.0, 2)
  call xjdraw(100.0, h - 100.0, 2)
  call xjdraw(100.0, 100.0, 2)
  call setclr(254)  ! red
  call xjdraw(100.0, 100.0, 3)
  call xjdraw(w - 100.0, h - 100.0, 2)
  call xjdraw(100.0, h - 100.0, 3)
  call xjdraw(w - 100.0, 100.0, 2)
  call velfin()
  call getver(version)
  ! C prints the float widened to double with one decimal.
  print '(a, f0.1)', 'library version ', dble(version)
end program page_frame
