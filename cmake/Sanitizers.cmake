# Sanitizer builds (filled in below).
