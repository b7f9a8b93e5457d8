level1:  -12abc
level2:+7
level3:abc
level1-hyper:
level2-hyper:0x10
