! Compiles: the arguments have the types of the interface module.
program right_type
  use velkor
  implicit none
  real :: x(3) = [1.0, 2.0, 3.0], y(3) = [1.0, 4.0, 9.0]
  call curve(x, y, 3)
  call height(36)
end program right_type
