/* One word of text, with no directive or macro definition to act on. */
x
