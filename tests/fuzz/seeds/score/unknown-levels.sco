Level1:5
level9:7
:8
level1-hyper :9
