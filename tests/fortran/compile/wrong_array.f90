! Must not compile: INTEGER arrays where curve wants REAL arrays.
program wrong_array
  use velkor
  implicit none
  integer :: x(3) = [1, 2, 3], y(3) = [1, 4, 9]
  call curve(x, y, 3)
end program wrong_array
