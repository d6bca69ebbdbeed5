! The Fortran twin of areas.c: the same shading patterns, shapes and field
! of arrows, written to the same files byte for byte (PostScript apart from
! its date).
program areas
  use velkor
  implicit none
  call picture('PSCL', 'areas.ps')
  call picture('TIFF', 'areas.tif')

contains

  subroutine picture(keyword, file)
    character(len=*), intent(in) :: keyword, file
    integer, parameter :: nv = 64
    real :: x1(nv), y1(nv), x2(nv), y2(nv), x, y
    integer :: i, j, n, nx, ny
    character(len=4) :: label

    call metafl(keyword)
    call filmod('DELE')  ! a new run replaces the file
    call setfil(file)
    call velini()
    call height(30)

    ! The standard patterns 0 to 17 in outlined boxes.
    do i = 0, 17
      nx = 100 + i * 155
      ny = 100
      call setclr(255)
      call shdpat(i)
      call rectan(nx, ny, 130, 180)
      write (label, '(i0)') i
      call messag(trim(label), nx + 50, ny + 200)
    end do

    ! Shapes: solid, hatched and crossed.
    call shdpat(16)
    call setclr(50)
    call circle(300, 700, 150)
    call shdpat(5)
    call setclr(200)
    call ellips(700, 700, 200, 110)
    call shdpat(16)
    call setclr(150)
    call pie(1150, 700, 160, 30.0, 300.0)
    call shdpat(9)
    call setclr(90)
    call rndrec(1400, 560, 300, 280, 6)
    call shdpat(0)
    do i = 0, 5
      call sector(300, 1350, 60, 220, 60.0 * real(i), 60.0 * real(i) + 60.0, 30 + 40 * i)
    end do
    do i = 0, 7
      call recfll(650 + 60 * i, 1200, 50, 300, 20 + 30 * i)
    end do
    call setclr(255)
    do i = 0, 9
      call point(650 + 50 * i, 1600, 20, 20, 250 - 20 * i)
    end do

    ! A rotational field of arrows in an axis system.
    call axspos(1800, 1900)
    call axslen(1000, 1000)
    call graf(-1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5)
    n = 0
    do i = 0, 7
      do j = 0, 7
        x = -0.875 + 0.25 * real(i)
        y = -0.875 + 0.25 * real(j)
        n = n + 1
        x1(n) = x
        y1(n) = y
        x2(n) = x - 0.125 * y  ! every tip stays inside the axes
        y2(n) = y + 0.125 * x
      end do
    end do
    call setclr(254)
    call field(x1, y1, x2, y2, n, 1301)
    call endgrf()
    call velfin()
  end subroutine picture
end program areas
