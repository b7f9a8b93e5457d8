level1 5
level2=7


