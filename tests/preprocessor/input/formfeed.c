abc
