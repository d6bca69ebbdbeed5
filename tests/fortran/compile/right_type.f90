! Compiles: the arguments have the types of the interface module.
program right_type
  use velkor
  implicit none
  real :: x(3) = [1.0, 2.0, 3.0], y(3) = [1.0, 4.0, 9.0], v
  integer :: n
  call curve(x, y, 3)
  call height(36)
  call getlev(n)
  call getver(v)
  n = nxposn(x(2))
  v = xposn(y(3))
end program right_type
