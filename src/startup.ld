/* Start-up order of libvelf90 (GNU ld, added to the default linker script
   with INSERT; the library is compiled with -ffunction-sections and
   -fdata-sections).

   Every program runs the same few hundred routines between loading and
   exit: the constructors, metafl/filmod, velini with the reset of all
   settings, the log line, the device open and the page header, and velfin
   with the trailer. Spread over the whole text they touch a page in every
   64 KB stretch of it, and each of those pages costs a page fault. Kept
   together here, in front of the rest of the text, they share one or two.

   The list only orders code: a routine missing from it or renamed still
   works, it just lies elsewhere. To refresh it, run the minimal program of
   bench/startup.sh under valgrind --tool=callgrind --demangle=no and list
   the routines of libvelf90 it reaches.

   The same holds for data: the large tables (number formatting, the vector
   fonts) and the large work buffers go behind the rest, so that the small
   constants and the settings every program reads and resets lie close. */
SECTIONS
{
  .text.velkor_startup :
  {
    /* Constructors of the library's own files. */
    *(.text.startup .text.startup.*)
    /* Processor features (libgcc), asked by the constructors. */
    *libgcc.a:cpuinfo.o(.text .text.*)
    /* atexit, which the C library links into the library itself. */
    *libc_nonshared.a:atexit.oS(.text .text.*)

    /* First call, options before velini. */
    *(.text._Z7qqfirstv .text._Z7qqfirstv.*)
    *(.text._Z9qqsethookPFvvE .text._Z11dev_sethookPFvvE)
    *(.text.metafl .text.filmod .text._Z6qqdkeyPKc)

    /* velini: the reset of every setting. */
    *(.text.velini .text.velini.* .text._Z6veli02i .text._Z6veli02i.*)
    *(.text._Z6defvarv .text._Z6gfilnnPci .text._Z6qqdexti .text._Z6qqdrowi)
    *(.text._Z6resallv .text._Z6resallv.* .text.resatt .text._Z*restore_*)
    *(.text._Z12rvline_resetv .text._Z12sclpax_resetv .text._Z18pixel_access_closev)
    *(.text._Z6qqsvlti .text._Z19default_color_cyclev)
    *(.text._Z10grey_tablev .text._Z16named_colours_ofiPi .text._Z17foreground_colourii)
    *(.text._Z6gbyt03iRiS_S_ .text._Z6shwvltv)
    *(.text._Z6lciniti .text._Z6lcitalv .text._Z6lcmathv .text._Z6lcomcyv .text._Z6lcomscv)
    *(.text._Z6lcsetsPKsS0_iS0_ii .text._Z17load_default_fontv .text.height .text.trmlen)
    *(.text._Z6jqqindPKciS0_ .text._Z6jqqleviiPKc .text._Z6jqqvaliii .text._Z6qqsclri)
    *(.text._Z6qqcolri .text._Z7qqstatev .text._Z6qqdcapj .text._Z6qqlattv)
    *(.text._Z6qqmylnPKii .text._Z6qqshdpi .text._Z6qqstrkv .text._Z6qqstrkv.*)
    *(.text._Z6qqcopyPcPKci .text._Z5qqdevv)
    *(.text._ZNSt6vectorI*ED2Ev .text._ZNSt10unique_ptrIA_f*ED2Ev)
    *(.text._ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_mutateEmmPKcm)

    /* The log line and the output file. */
    *(.text.vellog .text._Z6sopnfli .text.getplv .text.getver)
    *(.text._Z14create_versionPcbi .text._Z13create_chosenPcPKcib .text._Z12open_regularPKcS0_
      .text._Z15create_new_filePKcb .text._ZN12_GLOBAL__N_116create_exclusive* .text._Z17keep_off_standardi)
    *(.text._Z9dev_statev .text._Z10dev_formatB5cxx11PKcz)
    *(.text._Z6qqbfalv .text._Z6qqbfrev .text._Z7qqbfendv .text._Z8qqbfsendv .text._Z6qqnoutb)
    *(.text._Z6qqsbufPKci .text._Z6qqsbufPKci.*)

    /* The PostScript header and trailer. */
    *(.text._ZN12_GLOBAL__N_17ps_openEi .text._ZN12_GLOBAL__N_18ps_closeEi)
    *(.text._ZN12_GLOBAL__N_19ps_colourEib .text._Z6inipscP8_IO_FILE)
    *(.text._Z6qpsbufPKci .text._Z6qpsbufPKci.*)
    *(.text._Z6qqfmtfB5cxx11dii .text._Z7qqfmtfcPcdii .text.dddate .text.ddtime)

    /* The protocol written at exit. */
    *(.text._ZN12_GLOBAL__N_111fixed_greekEv .text._ZN12_GLOBAL__N_111fixed_romanEv)
    *(.text._ZN12_GLOBAL__N_111output_nameEv .text._ZN12_GLOBAL__N_112send_at_exitEv
      .text._ZN12_GLOBAL__N_112send_pendingEv)
    *(.text._ZN12_GLOBAL__N_113protocol_lineEPKcS1_ .text._ZN12_GLOBAL__N_14sendEv)
    *(.text._ZN12_GLOBAL__N_113store_patternERKNS_13PatternDigitsE*)
    *(.text._ZN12_GLOBAL__N_113write_waitingEb .text._ZN12_GLOBAL__N_117last_digits_firstEPcmi)
    *(.text._ZN12_GLOBAL__N_16paddedEPKcii .text._ZN12_GLOBAL__N_19log_fieldEPKcm)

    /* velfin. */
    *(.text.velfin .text.velfin.* .text._Z13zbuffer_closev .text._Z6dprcoli)
  }
}
INSERT BEFORE .text;

SECTIONS
{
  .rodata.velkor_tables :
  {
    *(.rodata.kFmtTokens .rodata.kFmtQuads .rodata.kFmtF7Heads)
    *(.rodata.*kDrawTokensE .rodata.kPsWidths)
    *(.rodata.*kOutline* .rodata.*PointsE .rodata.*IndexE)
  }
}
INSERT AFTER .rodata;

SECTIONS
{
  .bss.velkor_buffers (NOLOAD) :
  {
    *(.bss.*scratchE .bss.*tablesE .bss.*fill_linkE .bss._ZZ10*_tablevE*)
    *(.bss.*xrayE .bss.*yrayE .bss.*plrayE .bss.*cut_bufferE)
  }
}
INSERT AFTER .bss;
