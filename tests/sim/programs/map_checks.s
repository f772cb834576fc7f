* Run with --map e9 (RAM $0000-$01FF, ROM $D000-$FFFF): every kind of access
* the map reports, once per address, at most ten of a kind. The byte at $4000
* has no memory on that board. Exits with the ROM byte it tried to change
* ($5A: ROM keeps it), so the status is 90.
VARS    equ     $0010
        org     $0010
_count  rmb     2               * never written: its reads are reported
_flag   rmb     1               * written before it is read
        org     $0020
_table  fcb     1,2             * loaded from the S-records: defined
        org     $D000
start   lds     #$01FF
        ldd     _count          * _count and _count+1, named by the symbols
        ldaa    #1
        staa    _flag
        ldaa    _flag
        ldaa    _table+1
        ldaa    $0400           * outside, read and written
        staa    $0400
        ldx     #$0400          * 15 more addresses outside, 9 of them shown
loop    ldaa    0,x
        inx
        cpx     #$0410
        bne     loop
        staa    romval          * ROM: not written
        jsr     sub             * 2 bytes of return address, 5 more
        ldab    romval
        stop
sub     pshx
        pshy
        des                     * a local read before it is written
        tsx
        ldaa    0,x
        ins
        puly
        pulx
        rts
romval  fcb     $5A
        org     $4000
        fcb     0
        org     $FFFE
        fdb     start
