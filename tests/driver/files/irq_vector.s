	sect 0
	org $FFF2
	fdb _on_irq
