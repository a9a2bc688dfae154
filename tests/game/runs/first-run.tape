# input tape: frame, record type, fields
seed 1
0 etRedraw
0 etMouseMove id=2341 x=480.0 y=270.0 value=0 flags=0
0 etGotInputFocus
586 etMouseMove id=6716 x=480.0 y=340.0 value=0 flags=0
586 etMouseDown id=6716 x=480.0 y=340.0 value=0 flags=0
586 etMouseUp id=6716 x=480.0 y=340.0 value=0 flags=0
749 etMouseMove id=7400 x=480.0 y=115.0 value=0 flags=0
749 etMouseDown id=7400 x=480.0 y=115.0 value=0 flags=0
749 etMouseUp id=7400 x=480.0 y=115.0 value=0 flags=0
875 etMouseMove id=7969 x=388.0 y=190.0 value=0 flags=0
875 etMouseDown id=7969 x=388.0 y=190.0 value=0 flags=0
875 etMouseUp id=7969 x=388.0 y=190.0 value=0 flags=0
1740 etMouseMove id=371 x=480.0 y=362.0 value=0 flags=0
1740 etMouseDown id=371 x=480.0 y=362.0 value=0 flags=0
1740 etMouseUp id=371 x=480.0 y=362.0 value=0 flags=0
1838 etMouseMove id=7836 x=224.0 y=80.0 value=0 flags=0
1838 etMouseDown id=7836 x=224.0 y=80.0 value=0 flags=0
1838 etMouseUp id=7836 x=224.0 y=80.0 value=0 flags=0
2023 etMouseMove id=8168 x=544.0 y=165.0 value=0 flags=0
2023 etMouseDown id=8168 x=544.0 y=165.0 value=0 flags=0
2023 etMouseUp id=8212 x=544.0 y=165.0 value=0 flags=0
2124 etMouseMove id=8220 x=474.0 y=229.0 value=0 flags=0
2124 etMouseDown id=8220 x=474.0 y=229.0 value=0 flags=0
2124 etMouseUp id=8220 x=474.0 y=229.0 value=0 flags=0
2224 etMouseMove id=8463 x=544.0 y=170.0 value=0 flags=0
2224 etMouseDown id=8463 x=544.0 y=170.0 value=0 flags=0
2224 etMouseUp id=8549 x=544.0 y=170.0 value=0 flags=0
2323 etMouseDown id=8630 x=544.0 y=170.0 value=0 flags=0
2323 etMouseUp id=8701 x=544.0 y=170.0 value=0 flags=0
2421 etMouseDown id=8782 x=544.0 y=170.0 value=0 flags=0
2421 etMouseUp id=8849 x=544.0 y=170.0 value=0 flags=0
2518 etMouseDown id=8930 x=544.0 y=170.0 value=0 flags=1
2519 etMouseUp id=7836 x=544.0 y=170.0 value=0 flags=0
2616 etMouseDown id=9069 x=544.0 y=170.0 value=0 flags=1
2616 etMouseUp id=9121 x=544.0 y=170.0 value=0 flags=0
2714 etMouseDown id=9202 x=544.0 y=170.0 value=0 flags=0
2714 etMouseUp id=9277 x=544.0 y=170.0 value=0 flags=0
2812 etMouseDown id=9358 x=544.0 y=170.0 value=0 flags=0
2812 etMouseUp id=7836 x=544.0 y=170.0 value=0 flags=0
2911 etKeyDown id=1 value=38 code=0 flags=0
2912 etKeyUp id=1 value=38 code=0 flags=0
3199 etKeyDown id=1 value=38 code=0 flags=0
3241 etKeyDown id=1 value=38 code=0 flags=0
3244 etKeyDown id=1 value=38 code=0 flags=0
3247 etKeyDown id=1 value=38 code=0 flags=0
3249 etKeyDown id=1 value=38 code=0 flags=0
3252 etKeyDown id=1 value=38 code=0 flags=0
3254 etKeyDown id=1 value=38 code=0 flags=0
3257 etKeyDown id=1 value=38 code=0 flags=0
3259 etKeyDown id=1 value=38 code=0 flags=0
3262 etKeyDown id=1 value=38 code=0 flags=0
3264 etKeyDown id=1 value=38 code=0 flags=0
3267 etKeyDown id=1 value=38 code=0 flags=0
3269 etKeyDown id=1 value=38 code=0 flags=0
3272 etKeyDown id=1 value=38 code=0 flags=0
3274 etKeyDown id=1 value=38 code=0 flags=0
3277 etKeyDown id=1 value=38 code=0 flags=0
3279 etKeyDown id=1 value=38 code=0 flags=0
3282 etKeyDown id=1 value=38 code=0 flags=0
3284 etKeyDown id=1 value=38 code=0 flags=0
3287 etKeyDown id=1 value=38 code=0 flags=0
3289 etKeyDown id=1 value=38 code=0 flags=0
3292 etKeyDown id=1 value=38 code=0 flags=0
3294 etKeyDown id=1 value=38 code=0 flags=0
3297 etKeyDown id=1 value=38 code=0 flags=0
3299 etKeyDown id=1 value=38 code=0 flags=0
3302 etKeyDown id=1 value=38 code=0 flags=0
3304 etKeyDown id=1 value=38 code=0 flags=0
3307 etKeyDown id=1 value=38 code=0 flags=0
3309 etKeyDown id=1 value=38 code=0 flags=0
3312 etKeyDown id=1 value=38 code=0 flags=0
3314 etKeyDown id=1 value=38 code=0 flags=0
3315 etKeyUp id=1 value=38 code=0 flags=0
3444 etMouseMove id=10808 x=549.0 y=188.0 value=0 flags=0
3444 etMouseDown id=10808 x=549.0 y=188.0 value=0 flags=0
3444 etMouseUp id=10808 x=549.0 y=188.0 value=0 flags=0
3573 etMouseMove id=885 x=480.0 y=306.0 value=0 flags=0
3573 etMouseDown id=885 x=480.0 y=306.0 value=0 flags=0
3573 etMouseUp id=885 x=480.0 y=306.0 value=0 flags=0
3672 etMouseMove id=5491 x=915.0 y=24.0 value=0 flags=0
3672 etMouseDown id=5491 x=915.0 y=24.0 value=0 flags=0
3672 etMouseUp id=5491 x=915.0 y=24.0 value=0 flags=0
3775 etMouseMove id=10692 x=480.0 y=18.0 value=0 flags=0
3775 etMouseDown id=10692 x=480.0 y=18.0 value=0 flags=0
3775 etMouseUp id=10692 x=480.0 y=18.0 value=0 flags=0
3933 etMouseMove id=7101 x=429.0 y=276.0 value=0 flags=0
3933 etMouseDown id=7101 x=429.0 y=276.0 value=0 flags=0
3933 etMouseUp id=7101 x=429.0 y=276.0 value=0 flags=0
4241 etKeyDown id=1 value=37 code=0 flags=0
4280 etKeyDown id=1 value=37 code=0 flags=0
4283 etKeyDown id=1 value=37 code=0 flags=0
4285 etKeyDown id=1 value=37 code=0 flags=0
4288 etKeyDown id=1 value=37 code=0 flags=0
4290 etKeyDown id=1 value=37 code=0 flags=0
4293 etKeyDown id=1 value=37 code=0 flags=0
4295 etKeyDown id=1 value=37 code=0 flags=0
4297 etKeyDown id=1 value=37 code=0 flags=0
4300 etKeyDown id=1 value=37 code=0 flags=0
4302 etKeyDown id=1 value=37 code=0 flags=0
4305 etKeyDown id=1 value=37 code=0 flags=0
4307 etKeyDown id=1 value=37 code=0 flags=0
4310 etKeyDown id=1 value=37 code=0 flags=0
4312 etKeyDown id=1 value=37 code=0 flags=0
4315 etKeyDown id=1 value=37 code=0 flags=0
4317 etKeyDown id=1 value=37 code=0 flags=0
4320 etKeyDown id=1 value=37 code=0 flags=0
4322 etKeyDown id=1 value=37 code=0 flags=0
4325 etKeyDown id=1 value=37 code=0 flags=0
4327 etKeyDown id=1 value=37 code=0 flags=0
4329 etKeyDown id=1 value=37 code=0 flags=0
4332 etKeyDown id=1 value=37 code=0 flags=0
4334 etKeyDown id=1 value=37 code=0 flags=0
4337 etKeyDown id=1 value=37 code=0 flags=0
4339 etKeyDown id=1 value=37 code=0 flags=0
4341 etKeyDown id=1 value=37 code=0 flags=0
4344 etKeyDown id=1 value=37 code=0 flags=0
4346 etKeyDown id=1 value=37 code=0 flags=0
4349 etKeyDown id=1 value=37 code=0 flags=0
4351 etKeyDown id=1 value=37 code=0 flags=0
4354 etKeyDown id=1 value=37 code=0 flags=0
4356 etKeyDown id=1 value=37 code=0 flags=0
4358 etKeyDown id=1 value=37 code=0 flags=0
4361 etKeyDown id=1 value=37 code=0 flags=0
4363 etKeyDown id=1 value=37 code=0 flags=0
4366 etKeyDown id=1 value=37 code=0 flags=0
4368 etKeyDown id=1 value=37 code=0 flags=0
4370 etKeyDown id=1 value=37 code=0 flags=0
4373 etKeyDown id=1 value=37 code=0 flags=0
4375 etKeyDown id=1 value=37 code=0 flags=0
4378 etKeyDown id=1 value=37 code=0 flags=0
4380 etKeyDown id=1 value=37 code=0 flags=0
4383 etKeyDown id=1 value=37 code=0 flags=0
4385 etKeyDown id=1 value=37 code=0 flags=0
4388 etKeyDown id=1 value=37 code=0 flags=0
4390 etKeyDown id=1 value=37 code=0 flags=0
4392 etKeyDown id=1 value=37 code=0 flags=0
4394 etKeyUp id=1 value=37 code=0 flags=0
4576 etKeyDown id=1 value=40 code=0 flags=0
4616 etKeyDown id=1 value=40 code=0 flags=0
4618 etKeyDown id=1 value=40 code=0 flags=0
4621 etKeyDown id=1 value=40 code=0 flags=0
4623 etKeyDown id=1 value=40 code=0 flags=0
4626 etKeyDown id=1 value=40 code=0 flags=0
4628 etKeyDown id=1 value=40 code=0 flags=0
4631 etKeyDown id=1 value=40 code=0 flags=0
4633 etKeyDown id=1 value=40 code=0 flags=0
4636 etKeyDown id=1 value=40 code=0 flags=0
4638 etKeyDown id=1 value=40 code=0 flags=0
4640 etKeyDown id=1 value=40 code=0 flags=0
4643 etKeyDown id=1 value=40 code=0 flags=0
4645 etKeyDown id=1 value=40 code=0 flags=0
4648 etKeyDown id=1 value=40 code=0 flags=0
4650 etKeyDown id=1 value=40 code=0 flags=0
4653 etKeyDown id=1 value=40 code=0 flags=0
4655 etKeyDown id=1 value=40 code=0 flags=0
4658 etKeyDown id=1 value=40 code=0 flags=0
4660 etKeyDown id=1 value=40 code=0 flags=0
4663 etKeyDown id=1 value=40 code=0 flags=0
4665 etKeyDown id=1 value=40 code=0 flags=0
4668 etKeyDown id=1 value=40 code=0 flags=0
4668 etKeyUp id=1 value=40 code=0 flags=0
4791 etKeyDown id=1 value=39 code=0 flags=0
4830 etKeyDown id=1 value=39 code=0 flags=0
4833 etKeyDown id=1 value=39 code=0 flags=0
4835 etKeyDown id=1 value=39 code=0 flags=0
4838 etKeyDown id=1 value=39 code=0 flags=0
4840 etKeyDown id=1 value=39 code=0 flags=0
4843 etKeyDown id=1 value=39 code=0 flags=0
4845 etKeyDown id=1 value=39 code=0 flags=0
4848 etKeyDown id=1 value=39 code=0 flags=0
4850 etKeyDown id=1 value=39 code=0 flags=0
4852 etKeyDown id=1 value=39 code=0 flags=0
4855 etKeyDown id=1 value=39 code=0 flags=0
4857 etKeyDown id=1 value=39 code=0 flags=0
4860 etKeyDown id=1 value=39 code=0 flags=0
4862 etKeyDown id=1 value=39 code=0 flags=0
4865 etKeyDown id=1 value=39 code=0 flags=0
4867 etKeyDown id=1 value=39 code=0 flags=0
4869 etKeyDown id=1 value=39 code=0 flags=0
4872 etKeyDown id=1 value=39 code=0 flags=0
4874 etKeyDown id=1 value=39 code=0 flags=0
4877 etKeyDown id=1 value=39 code=0 flags=0
4879 etKeyDown id=1 value=39 code=0 flags=0
4882 etKeyDown id=1 value=39 code=0 flags=0
4884 etKeyDown id=1 value=39 code=0 flags=0
4887 etKeyDown id=1 value=39 code=0 flags=0
4889 etKeyDown id=1 value=39 code=0 flags=0
4891 etKeyDown id=1 value=39 code=0 flags=0
4894 etKeyDown id=1 value=39 code=0 flags=0
4896 etKeyDown id=1 value=39 code=0 flags=0
4899 etKeyDown id=1 value=39 code=0 flags=0
4901 etKeyDown id=1 value=39 code=0 flags=0
4903 etKeyDown id=1 value=39 code=0 flags=0
4906 etKeyDown id=1 value=39 code=0 flags=0
4908 etKeyDown id=1 value=39 code=0 flags=0
4911 etKeyDown id=1 value=39 code=0 flags=0
4913 etKeyDown id=1 value=39 code=0 flags=0
4915 etKeyDown id=1 value=39 code=0 flags=0
4918 etKeyDown id=1 value=39 code=0 flags=0
4920 etKeyDown id=1 value=39 code=0 flags=0
4923 etKeyDown id=1 value=39 code=0 flags=0
4925 etKeyDown id=1 value=39 code=0 flags=0
4928 etKeyDown id=1 value=39 code=0 flags=0
4930 etKeyDown id=1 value=39 code=0 flags=0
4933 etKeyDown id=1 value=39 code=0 flags=0
4935 etKeyDown id=1 value=39 code=0 flags=0
4938 etKeyDown id=1 value=39 code=0 flags=0
4940 etKeyDown id=1 value=39 code=0 flags=0
4943 etKeyDown id=1 value=39 code=0 flags=0
4945 etKeyDown id=1 value=39 code=0 flags=0
4947 etKeyDown id=1 value=39 code=0 flags=0
4950 etKeyDown id=1 value=39 code=0 flags=0
4952 etKeyDown id=1 value=39 code=0 flags=0
4955 etKeyDown id=1 value=39 code=0 flags=0
4957 etKeyDown id=1 value=39 code=0 flags=0
4960 etKeyDown id=1 value=39 code=0 flags=0
4962 etKeyDown id=1 value=39 code=0 flags=0
4965 etKeyDown id=1 value=39 code=0 flags=0
4967 etKeyUp id=1 value=39 code=0 flags=0
5149 etKeyDown id=1 value=38 code=0 flags=0
5189 etKeyDown id=1 value=38 code=0 flags=0
5191 etKeyDown id=1 value=38 code=0 flags=0
5194 etKeyDown id=1 value=38 code=0 flags=0
5196 etKeyDown id=1 value=38 code=0 flags=0
5198 etKeyDown id=1 value=38 code=0 flags=0
5201 etKeyDown id=1 value=38 code=0 flags=0
5203 etKeyDown id=1 value=38 code=0 flags=0
5206 etKeyDown id=1 value=38 code=0 flags=0
5208 etKeyDown id=1 value=38 code=0 flags=0
5211 etKeyDown id=1 value=38 code=0 flags=0
5213 etKeyDown id=1 value=38 code=0 flags=0
5215 etKeyDown id=1 value=38 code=0 flags=0
5218 etKeyDown id=1 value=38 code=0 flags=0
5220 etKeyDown id=1 value=38 code=0 flags=0
5223 etKeyDown id=1 value=38 code=0 flags=0
5225 etKeyDown id=1 value=38 code=0 flags=0
5228 etKeyDown id=1 value=38 code=0 flags=0
5230 etKeyDown id=1 value=38 code=0 flags=0
5232 etKeyDown id=1 value=38 code=0 flags=0
5235 etKeyDown id=1 value=38 code=0 flags=0
5237 etKeyDown id=1 value=38 code=0 flags=0
5240 etKeyDown id=1 value=38 code=0 flags=0
5242 etKeyDown id=1 value=38 code=0 flags=0
5245 etKeyDown id=1 value=38 code=0 flags=0
5247 etKeyDown id=1 value=38 code=0 flags=0
5249 etKeyDown id=1 value=38 code=0 flags=0
5252 etKeyDown id=1 value=38 code=0 flags=0
5254 etKeyDown id=1 value=38 code=0 flags=0
5256 etKeyDown id=1 value=38 code=0 flags=0
5259 etKeyDown id=1 value=38 code=0 flags=0
5261 etKeyDown id=1 value=38 code=0 flags=0
5264 etKeyDown id=1 value=38 code=0 flags=0
5266 etKeyDown id=1 value=38 code=0 flags=0
5269 etKeyDown id=1 value=38 code=0 flags=0
5271 etKeyDown id=1 value=38 code=0 flags=0
5273 etKeyDown id=1 value=38 code=0 flags=0
5276 etKeyDown id=1 value=38 code=0 flags=0
5278 etKeyDown id=1 value=38 code=0 flags=0
5281 etKeyDown id=1 value=38 code=0 flags=0
5283 etKeyDown id=1 value=38 code=0 flags=0
5286 etKeyDown id=1 value=38 code=0 flags=0
5288 etKeyDown id=1 value=38 code=0 flags=0
5291 etKeyDown id=1 value=38 code=0 flags=0
5293 etKeyDown id=1 value=38 code=0 flags=0
5296 etKeyDown id=1 value=38 code=0 flags=0
5298 etKeyDown id=1 value=38 code=0 flags=0
5301 etKeyDown id=1 value=38 code=0 flags=0
5303 etKeyDown id=1 value=38 code=0 flags=0
5306 etKeyDown id=1 value=38 code=0 flags=0
5308 etKeyDown id=1 value=38 code=0 flags=0
5311 etKeyDown id=1 value=38 code=0 flags=0
5313 etKeyDown id=1 value=38 code=0 flags=0
5316 etKeyDown id=1 value=38 code=0 flags=0
5318 etKeyDown id=1 value=38 code=0 flags=0
5320 etKeyDown id=1 value=38 code=0 flags=0
5323 etKeyDown id=1 value=38 code=0 flags=0
5325 etKeyDown id=1 value=38 code=0 flags=0
5328 etKeyDown id=1 value=38 code=0 flags=0
5330 etKeyDown id=1 value=38 code=0 flags=0
5332 etKeyUp id=1 value=38 code=0 flags=0
5575 etMouseDown id=7101 x=429.0 y=276.0 value=0 flags=0
5575 etMouseUp id=7101 x=429.0 y=276.0 value=0 flags=0
5882 etMouseMove id=12129 x=736.0 y=272.0 value=0 flags=0
5882 etMouseDown id=12129 x=736.0 y=272.0 value=0 flags=0
5882 etMouseUp id=12129 x=736.0 y=272.0 value=0 flags=0
6070 etMouseMove id=12129 x=608.0 y=272.0 value=0 flags=0
6070 etMouseDown id=12129 x=608.0 y=272.0 value=0 flags=0
6070 etMouseUp id=12129 x=608.0 y=272.0 value=0 flags=0
6227 etMouseMove id=12062 x=480.0 y=336.0 value=0 flags=0
6227 etMouseDown id=12062 x=480.0 y=336.0 value=0 flags=0
6227 etMouseUp id=12062 x=480.0 y=336.0 value=0 flags=0
6384 etMouseMove id=477 x=480.0 y=314.0 value=0 flags=0
6384 etMouseDown id=477 x=480.0 y=314.0 value=0 flags=0
6384 etMouseUp id=477 x=480.0 y=314.0 value=0 flags=0
6482 etMouseMove id=12331 x=186.0 y=510.0 value=0 flags=0
6482 etMouseDown id=12332 x=186.0 y=510.0 value=0 flags=0
6482 etMouseUp id=12332 x=186.0 y=510.0 value=0 flags=0
6579 etMouseMove id=51 x=429.0 y=276.0 value=0 flags=0
6579 etMouseDown id=51 x=429.0 y=276.0 value=0 flags=0
6579 etMouseUp id=51 x=429.0 y=276.0 value=0 flags=0
7066 etMouseMove id=12690 x=480.0 y=445.0 value=0 flags=0
7066 etMouseDown id=12690 x=480.0 y=445.0 value=0 flags=0
7066 etMouseUp id=12690 x=480.0 y=445.0 value=0 flags=0
7164 etMouseMove id=2376 x=800.0 y=510.0 value=0 flags=0
7164 etMouseDown id=2376 x=800.0 y=510.0 value=0 flags=0
7164 etMouseUp id=2376 x=800.0 y=510.0 value=0 flags=0
7261 etMouseMove id=4282 x=926.0 y=326.0 value=0 flags=0
7261 etMouseDown id=4282 x=926.0 y=326.0 value=0 flags=0
7261 etMouseUp id=4282 x=926.0 y=326.0 value=0 flags=0
7360 etMouseMove id=6335 x=168.0 y=153.0 value=0 flags=0
7360 etMouseDown id=6335 x=168.0 y=153.0 value=0 flags=0
7360 etMouseUp id=6335 x=168.0 y=153.0 value=0 flags=0
7457 etMouseMove id=4326 x=898.0 y=34.0 value=0 flags=0
7457 etMouseDown id=4326 x=898.0 y=34.0 value=0 flags=0
7457 etMouseUp id=4326 x=898.0 y=34.0 value=0 flags=0
7554 etQuit
end 7554
