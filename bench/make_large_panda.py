#!/usr/bin/python3
"""Writes a 팬더티비 donation history of N lines (default 100,000) in CP949."""
import sys

lines = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
out = ['후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타']
for i in range(lines):
    minute, hour, day = i % 60, (i // 60) % 24, 1 + (i // 1440) % 28
    site = '@smartfile' if i % 7 == 0 else ''
    group = '(미지정)' if i % 40 == 0 else f'(부장) 비제이{i % 30}'
    out.append(f'2026-03-{day:02d} {hour:02d}:{minute:02d}:00,fan{i % 5000}{site}(후원자{i % 5000}),'
               f'{100 + (i % 50) * 10},{group},{i % 500},{i % 30},')
with open(sys.argv[1], 'wb') as f:
    f.write(('\r\n'.join(out) + '\r\n').encode('cp949'))
