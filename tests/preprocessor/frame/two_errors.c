/*
 * Two unknown directives in a row, so that errors add up before the text.
 */
#foo
#bar
ok
