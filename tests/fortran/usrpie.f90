! A Fortran program's own usrpie is called once per segment of piegrf, and
! what it sets (here the offset of an exploded segment) is used.
module pie_calls
  implicit none
  integer :: ncalls = 0
end module pie_calls

subroutine usrpie(i, v, p, r, e, phi, dy, seg, lab)
  use pie_calls
  implicit none
  integer :: i, r, e, dy, seg, lab
  real :: v, p, phi
  ncalls = ncalls + 1
  if (i /= ncalls) stop 2
  if (abs(v - real(i)) > 1.0e-6) stop 3
  if (i == 2) e = 40
end subroutine usrpie

program usrpie_test
  use velkor
  use pie_calls
  implicit none
  real :: x(3) = [1.0, 2.0, 3.0]
  call metafl('GKSK')
  call velini()
  call piegrf(' ', 0, x, 3)
  call velfin()
  if (ncalls /= 3) then
    print *, 'usrpie called', ncalls, 'times'
    stop 1
  end if
end program usrpie_test
