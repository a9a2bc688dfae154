# input tape: frame, record type, fields
seed 1
0 etRedraw
0 etMouseMove id=2341 x=480.0 y=270.0 value=0 flags=0
0 etGotInputFocus
858 etMouseMove id=6982 x=352.0 y=340.0 value=0 flags=0
858 etMouseDown id=6982 x=352.0 y=340.0 value=0 flags=0
858 etMouseUp id=6982 x=352.0 y=340.0 value=0 flags=0
1673 etMouseMove id=6716 x=480.0 y=340.0 value=0 flags=0
1673 etMouseDown id=6716 x=480.0 y=340.0 value=0 flags=0
1673 etMouseUp id=6716 x=480.0 y=340.0 value=0 flags=0
2262 etMouseMove id=7400 x=480.0 y=115.0 value=0 flags=0
2262 etMouseDown id=7400 x=480.0 y=115.0 value=0 flags=0
2262 etMouseUp id=7400 x=480.0 y=115.0 value=0 flags=0
2779 etMouseMove id=7969 x=388.0 y=190.0 value=0 flags=0
2779 etMouseDown id=7969 x=388.0 y=190.0 value=0 flags=0
2779 etMouseUp id=7969 x=388.0 y=190.0 value=0 flags=0
4149 etMouseMove id=371 x=480.0 y=362.0 value=0 flags=0
4149 etMouseDown id=371 x=480.0 y=362.0 value=0 flags=0
4149 etMouseUp id=371 x=480.0 y=362.0 value=0 flags=0
4228 etKeyDown id=1 value=40 code=0 flags=0
4270 etKeyDown id=1 value=40 code=0 flags=0
4272 etKeyDown id=1 value=40 code=0 flags=0
4274 etKeyUp id=1 value=40 code=0 flags=0
4313 etKeyDown id=1 value=37 code=0 flags=0
4353 etKeyDown id=1 value=37 code=0 flags=0
4356 etKeyDown id=1 value=37 code=0 flags=0
4359 etKeyDown id=1 value=37 code=0 flags=0
4361 etKeyDown id=1 value=37 code=0 flags=0
4364 etKeyDown id=1 value=37 code=0 flags=0
4366 etKeyDown id=1 value=37 code=0 flags=0
4369 etKeyDown id=1 value=37 code=0 flags=0
4372 etKeyDown id=1 value=37 code=0 flags=0
4374 etKeyDown id=1 value=37 code=0 flags=0
4377 etKeyDown id=1 value=37 code=0 flags=0
4379 etKeyDown id=1 value=37 code=0 flags=0
4381 etKeyUp id=1 value=37 code=0 flags=0
4450 etKeyDown id=1 value=27 code=27 flags=0
4450 etKeyUp id=1 value=27 code=27 flags=0
5043 etQuit
end 5043
