! Must not compile: an INTEGER where the module wants a REAL.
program wrong_real
  use velkor
  implicit none
  call penwid(2)
end program wrong_real
