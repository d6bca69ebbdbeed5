! vbars and hbars from Fortran: each entry hands the arrays on in their
! order, and the values the routine writes back (bars from the axis, bars
! at the labels) reach the program's arrays.
program bar_entries
  use velkor
  implicit none
  real :: x(3), y1(3), y2(3), x1(4), x2(4), y(4)
  x = [1.0, 2.0, 3.0]
  y1 = [5.0, 5.0, 5.0]
  y2 = [6.0, 7.0, 8.0]
  x1 = [3.0, 3.0, 3.0, 3.0]
  x2 = [4.0, 4.0, 4.0, 4.0]
  y = 0.0
  call metafl('GKSK')
  call velini()
  call graf(0.0, 5.0, 0.0, 1.0, 0.0, 10.0, 0.0, 2.0)
  call barpos('AXIS')
  call vbars(x, y1, y2, 3)
  if (any(y1 /= 0.0) .or. any(x /= [1.0, 2.0, 3.0]) .or. any(y2 /= [6.0, 7.0, 8.0])) then
    print *, 'vbars wrote', x, y1, y2
    stop 1
  end if
  call barpos('BOTH')
  call hbars(x1, x2, y, 4)
  if (any(x1 /= 0.0) .or. any(x2 /= 4.0) .or. any(y /= [2.0, 4.0, 6.0, 8.0])) then
    print *, 'hbars wrote', x1, x2, y
    stop 2
  end if
  call endgrf()
  call velfin()
end program bar_entries
