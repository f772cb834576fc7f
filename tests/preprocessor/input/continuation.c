/* Backslash-newline joins lines both in plain text and inside a string. */
joined \
line
"in \
string"
next
