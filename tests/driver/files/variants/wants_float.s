* wants_float.s: a unit whose printf prints floating values.
*@printf float
