* bbexit.s: stands for the run-time support of point counting.
