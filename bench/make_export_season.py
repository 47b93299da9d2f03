#!/usr/bin/python3
"""Writes a 팬더티비 season for the export benchmark into the folder given:
30 round files "{n}회차_후원내역.csv" (CP949, 300 BJs, about 3,000 lines each)
and state.json, the workspace state (20 agencies with accounts, 100 BJs in
agencies, accounts for most BJs, rank prizes and an MC fee)."""
import datetime
import json
import os
import sys

BJS, AGENCIES, ROUNDS = 300, 20, 30
FANS = 6000
HEADER = '후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타'
SITES = ['', '', '', '', '@ka', '', '@smartfile', '', '', '@filecast']


def bj_cell(b):
    title = '(부장) ' if b % 30 == 0 else '(과장) ' if b % 30 == 1 else ''
    return f'{title}비제이{b}'


def round_lines(n):
    out = [HEADER]
    day = (datetime.date(2026, 3, 1) + datetime.timedelta(days=n - 1)).isoformat()  # one round a day
    i = 0
    for b in range(BJS):
        # 4 to 16 donations per BJ and round: about 3,000 lines a round.
        for d in range(4 + (b * 7 + n * 3) % 13):
            fan = (b * 131 + d * 17 + n * 7) % FANS
            second, minute, hour = i % 60, (i // 60) % 60, 18 + (i // 3600) % 6
            hearts = 10 + (b * 37 + d * 11 + n * 5) % 2000
            site = SITES[(fan + n) % len(SITES)]
            out.append(f'{day} {hour:02d}:{minute:02d}:{second:02d},'
                       f'fan{fan}{site}(후원자{fan}),{hearts},{bj_cell(b)},{hearts},{d % 10},')
            i += 1
    for k in range(20):  # ownerless donations
        out.append(f'{day} 23:59:{k:02d},lost{k}(행인{k}),{50 + k},(미지정),0,0,')
    return out


def write_round(folder, n):
    with open(os.path.join(folder, f'{n}회차_후원내역.csv'), 'wb') as f:
        f.write(('\r\n'.join(round_lines(n)) + '\r\n').encode('cp949'))


def agencies():
    return [{'name': f'엔터{a}', 'feePct': 10 + a % 5, 'taxMode': ['vat10', 'withholding33', 'none'][a % 3],
             'account': f'국민 · 123456-01-{100000 + a} · 엔터{a}', 'bizNo': f'123-45-{10000 + a}'}
            for a in range(AGENCIES)]


def account(b):
    if b % 12 == 5:
        return ''  # the documents show the blank and the remark
    return f'신한 · 110-{100000000 + b} · 비제이{b}'


def rules():
    out = {}
    for b in range(BJS):
        out[f'비제이{b}'] = {
            'basis': 'amount',
            'ratePct': 35 + b % 20 if b % 3 == 0 else None,
            'supports': [{'label': '교통비', 'amount': 10000 * (b % 3)}] if b % 3 else [],
            'deductions': [{'label': '선지급', 'amount': 50000}] if b % 41 == 7 else [],
            'taxMode': [None, 'withholding33', 'vat10', 'none'][b % 4],
            'account': account(b),
            'agency': f'엔터{b % AGENCIES}' if b % 3 == 0 else '',  # 100 BJs in agencies
            'bizNo': ''}
    return out


def state():
    config = {'season': '2026년 3월 시즌', 'platform': 'panda', 'unitKrw': 100, 'defaultRatePct': 50,
              'defaultTaxMode': 'withholding33', 'companyNetPct': 65, 'shareBasis': 'gross', 'sourceFees': [],
              'mcFees': [{'name': '진행자', 'pct': 3, 'basis': 'gross'}],
              'agencies': agencies(), 'expenses': [{'label': '편집비', 'amount': 500000}],
              'rankPrizes': [{'label': '부장', 'amount': 50000}, {'label': '과장', 'amount': 30000}]}
    return {'v': 2, 'enabled': True, 'config': config, 'rules': rules(),
            'answered': ['platform', 'season'], 'paid': {}, 'finals': {}}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for n in range(1, ROUNDS + 1):
        write_round(folder, n)
    with open(os.path.join(folder, 'state.json'), 'w', encoding='utf-8') as f:
        json.dump(state(), f, ensure_ascii=False)


if __name__ == '__main__':
    main()
