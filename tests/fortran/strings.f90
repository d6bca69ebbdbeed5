! Strings and scalars between a Fortran program and the library: input
! strings long, short, blank-padded and empty; output strings into long,
! short and empty variables (blank-padded); results in arguments and as
! function values; the entries that work on the Fortran string itself.
program strings
  use velkor
  implicit none
  integer :: failures = 0
  character(len=80) :: c80
  character(len=8) :: c8
  character(len=3) :: c3
  character(len=0) :: c0
  character(len=200) :: long
  character(len=10) :: cx
  character(len=2) :: cy
  character(len=20) :: cz
  integer :: n, nx, ny, nz, nl
  integer(kind=2) :: h(3)
  integer :: i4(3)
  real :: v

  ! Keywords: limit 4, lower case, trailing blanks, a blank-padded variable;
  ! the device is read back in a run of the library.
  call device('post', c8)
  call expect(c8 == 'POST', 'metafl post')
  call device('PSCLX', c8)
  call expect(c8 == 'PSCL' .and. len_trim(c8) == 4, 'metafl PSCLX cut to PSCL')
  c80 = 'PSCL'
  call device(c80, c8)
  call expect(c8 == 'PSCL', 'a keyword in a blank-padded variable')
  call metafl('CGM')
  c80 = 'strings.cgm'
  call setfil(c80)
  call velini()
  call getmfl(c3)
  call expect(c3 == 'CGM', 'output into a short variable')
  call getmfl(c0)  ! an empty variable receives nothing

  ! A file name in a CHARACTER*80 keeps its blanks; the output is padded.
  c80 = repeat('X', 80)
  call getfil(c80)
  call expect(c80 == 'strings.cgm' .and. len_trim(c80) == 11, 'getfil padded with blanks')
  call expect(verify(c80(12:), ' ') == 0, 'no X left behind')
  call velfin()
  call setfil('')
  call velini()
  call getfil(c80)
  call expect(c80 == ' ', 'an empty file name both ways')
  call velfin()
  call metafl('GKSK')
  call setfil('strings.met')

  ! Results: REAL and INTEGER into their single argument.
  call getver(v)
  call expect(v > 0.0, 'getver')
  call getlev(n)
  call expect(n == 0, 'getlev before velini')

  call velini()
  call getlev(n)
  call expect(n == 1, 'getlev after velini')

  ! Texts: limit 132. A long text is measured as its first 132 characters,
  ! trailing blanks count, an empty text is empty.
  long = repeat('abcdefghij', 20)
  call expect(nlmess(long) == nlmess(long(1:132)), 'long text cut at 132')
  call expect(nlmess(long) > nlmess(long(1:131)), 'the 132nd character counts')
  call expect(nlmess('') == 0, 'empty text')

  ! Second names: digits calls labdig, scale calls axsscl.
  call digits(3, 'X')
  call getdig(nx, ny, nz)
  call expect(nx == 3 .and. ny /= 3, 'digits sets the X digits')
  call scale('LOG', 'Y')
  call getscl(nx, ny, nz)
  call expect(nx == 0 .and. ny == 1, 'scale sets a logarithmic Y axis')

  ! Three output strings, each with its own length.
  cx = repeat('*', 10)
  cy = '**'
  cz = repeat('*', 20)
  call labels('EXP', 'X')
  call getlab(cx, cy, cz)
  call expect(cx == 'EXPO' .and. len_trim(cx) == 4, 'getlab first string')
  call expect(index(cy, '*') == 0 .and. index(cz, '*') == 0, 'getlab second and third strings')

  ! The length result before the output string.
  c8 = 'xxxxxxxx'
  call intcha(-42, nl, c8)
  call expect(nl == 3 .and. c8 == '-42', 'intcha')
  call fcha(1.5, 2, nl, c8)
  call expect(nl == 4 .and. c8 == '1.50', 'fcha')
  call intlen(12345, nl)
  call expect(nl == 5, 'intlen result argument')

  ! The result of bitsi2 goes into its fourth argument, 16 bits wide.
  h = [int(-1, 2), int(0, 2), int(-1, 2)]
  h(2) = int(z'0F00', 2)
  call bitsi2(16, int(z'00F0', 2), 0, h(2), 0)
  call expect(h(1) == -1 .and. h(3) == -1, 'bitsi2 leaves its neighbours')
  call expect(h(2) == int(z'0FF0', 2), 'bitsi2 result')
  i4 = [-1, int(z'0F00'), -1]
  call bitsi4(32, int(z'00F0'), 0, i4(2), 0)
  call expect(i4(1) == -1 .and. i4(3) == -1 .and. i4(2) == int(z'0FF0'), 'bitsi4 result')

  ! Entries that work on the Fortran characters.
  c8 = 'aBc1'
  call upstr(c8)
  call expect(c8 == 'ABC1', 'upstr')
  call expect(trmlen('abc  ') == 3, 'trmlen abc')
  call expect(trmlen('     ') == 0, 'trmlen blanks')
  call expect(trmlen('') == 0, 'trmlen empty')

  ! Message units: 6 standard output, 0 off, others ignored.
  call unit(6)
  call getuni(n)
  call expect(n == 6, 'getuni 6')
  call unit(5)
  call getuni(n)
  call expect(n == 6, 'unit 5 changes nothing')

  ! Results placed before a string: getxid's identifier comes first (-1
  ! here, no window); the item list of itmcat is changed in place and cut
  ! to the variable.
  n = 99
  call getxid(n, 'WIND')
  call expect(n == -1, 'getxid result in its first argument')
  c8 = 'ab|cd'
  call itmcat(c8, 'xyz')
  call expect(c8 == 'ab|cd|xy', 'itmcat cut to the variable')
  cz = 'ab'
  call itmcat(cz, 'xyz  ')
  call expect(cz == 'ab|xyz', 'itmcat appends after the last non-blank')

  call velfin()
  if (failures > 0) then
    print '(i0,a)', failures, ' string checks failed'
    stop 1
  end if
  print '(a)', 'strings: all checks passed'

contains

  ! Selects a device, opens and closes the library, and reads the device back.
  subroutine device(keyword, got)
    character(len=*), intent(in) :: keyword
    character(len=*), intent(out) :: got
    call metafl(keyword)
    call setfil('strings.out')
    call filmod('DELE')
    call velini()
    call getmfl(got)
    call velfin()
  end subroutine device

  subroutine expect(ok, what)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    if (.not. ok) then
      print '(2a)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine expect
end program strings
