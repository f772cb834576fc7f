/* The text appears when an include's name is given by a macro. */
included through a macro
