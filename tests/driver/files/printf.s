* printf.s: stands for the run-time support of formatted output.
