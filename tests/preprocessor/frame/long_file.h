/* One plain text line, then a directive name that C does not define. */
in_header
#baz
