! Must not compile: a number where the module wants a keyword.
program wrong_string
  use velkor
  implicit none
  call metafl(4)
end program wrong_string
