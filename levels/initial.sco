level1:0
level2:0
level3:0
level1-hyper:0
level2-hyper:0
level3-hyper:0
