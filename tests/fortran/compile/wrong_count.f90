! Must not compile: an argument missing.
program wrong_count
  use velkor
  implicit none
  call page(2000)
end program wrong_count
