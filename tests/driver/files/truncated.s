* fcb 300 keeps only the low byte: a warning
        fcb     300
