# Installation and packaging (filled in below).
