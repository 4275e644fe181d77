# Tests of the program under faults and bad input.
