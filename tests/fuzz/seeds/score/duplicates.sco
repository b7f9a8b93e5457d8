level1:5
level1:6
level1:7
level1:5
