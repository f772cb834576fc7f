* crt.s: stands for a startup file found through NOBU_LIB.
