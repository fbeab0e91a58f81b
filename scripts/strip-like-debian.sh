#!/bin/sh
# strip as Debian's dh_strip strips a program: its symbols, and the .comment
# and .note sections, which only name the compiler. build-deb.sh hands it to
# CPack as the strip program.
exec strip --remove-section=.comment --remove-section=.note "$@"
