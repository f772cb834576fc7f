/* Text lines separated by gaps of three and then five blank lines. */
first



second





third
