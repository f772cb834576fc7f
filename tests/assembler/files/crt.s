* startup: code at $F000, data at $0000
	sect 1
	org $0000
	sect 0
	org $F000
_start:	lds #$00FF
	jsr _main
hang	bra hang
