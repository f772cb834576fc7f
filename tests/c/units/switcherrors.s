	sect 0
