#!/usr/bin/python3
"""Writes a 팬더티비 season of 500 BJs, 20 agencies and 10 donation sources:
OUT_DIR/팬더티비_시즌_500.csv (CP949) and the workspace states
OUT_DIR/state_season_gross.json (P2P donations kept apart, own exchange codes)
and OUT_DIR/state_season_net.json (the same people on the net basis with
source fees)."""
import json
import os
import sys

BJS, AGENCIES, SOURCES = 500, 20, 10
SITES = ['', '', '', '@ka', '@smartfile', '@filecast', '@pdpop', '', '@nowhere', '']


def write_csv(path):
    out = ['후원시간,후원 아이디(닉네임),후원하트,참여BJ,출처,하트점수,기여도']
    i = 0
    for b in range(BJS):
        title = '(부장) ' if b % 25 == 0 else '(과장) ' if b % 25 == 1 else ''
        for d in range(4 + b % 5):
            src = (b * 3 + d) % SOURCES
            fan = (b * 7 + d * 13) % 3000
            minute, hour, day = i % 60, (i // 60) % 24, 1 + (i // 1440) % 28
            hearts = 10 + (b * 37 + d * 11) % 900
            out.append(f'2026-03-{day:02d} {hour:02d}:{minute:02d}:00,fan{fan}{SITES[(b + d) % len(SITES)]}'
                       f'(후원자{fan}),{hearts},{title}비제이{b},출처{src},{hearts},{d}')
            i += 1
    for k in range(30):  # ownerless donations
        out.append(f'2026-03-28 23:{k:02d}:00,lost{k}(행인{k}),{50 + k},(미지정),출처{k % SOURCES},0,0')
    with open(path, 'wb') as f:
        f.write(('\r\n'.join(out) + '\r\n').encode('cp949'))


def agencies():
    out = []
    for a in range(AGENCIES):
        agency = {'name': f'엔터{a}', 'feePct': None if a % 7 == 3 else 10 + a % 5,
                  'taxMode': ['vat10', 'withholding33', 'none'][a % 3],
                  'account': f'국민 · 123456-01-{100000 + a} · 엔터{a}' if a % 9 != 8 else '',
                  'bizNo': f'123-45-{10000 + a}'}
        if a % 4 == 0:
            agency['codePct'] = 65
        out.append(agency)
    return out


def account(b):
    if b % 11 == 0:
        return ''
    if b % 13 == 4:
        return f'카뱅 · 3333-{b} · '  # unknown bank, short number, no holder
    if b % 50 == 1:
        b -= 1  # shares the account of the BJ before
    return f'신한 · 110-{100000000 + b} · 비제이{b}'


def rules():
    out = {}
    for b in range(BJS):
        rule = {'basis': 'none' if b % 97 == 5 else 'amount',
                'ratePct': 35 + b % 20 if b % 3 == 0 else None,
                'supports': [{'label': '지원', 'amount': 10000 * (b % 3)}] if b % 3 else [],
                'deductions': [{'label': '선지급', 'amount': 200000}] if b % 53 == 7 else [],
                'taxMode': [None, 'withholding33', 'vat10', 'none'][b % 4],
                'account': account(b),
                'agency': f'엔터{b % AGENCIES}' if b % 2 == 0 else ('없는엔터' if b % 101 == 1 else ''),
                'bizNo': ''}
        if b % 17 == 0:
            rule['codePct'] = 70
        if b % 19 == 0:
            rule['agencyFeePct'] = 15
        out[f'비제이{b}'] = rule
    return out


def config(basis):
    c = {'season': '2026년 3월 시즌', 'platform': 'panda', 'unitKrw': 100, 'defaultRatePct': 40,
         'defaultTaxMode': 'withholding33', 'companyNetPct': 60, 'shareBasis': basis, 'sourceFees': [],
         'mcFees': [{'name': '비제이1', 'pct': 3, 'basis': 'gross'}, {'name': '사회자', 'pct': 2, 'basis': 'gross'}],
         'agencies': agencies(), 'expenses': [{'label': '편집비', 'amount': 500000}],
         'rankPrizes': [{'label': '부장', 'amount': 50000}, {'label': '과장', 'amount': 30000}],
         'roundSupportKrw': 20000, 'defaultAgencyFeePct': 12, 'payDate': '2026-04-10'}
    if basis == 'gross':
        c.update({'p2pSeparate': True, 'p2pCodePct': 55, 'p2pSiteRules': {'pdpop': 'normal'}})
    else:
        c['sourceFees'] = [{'id': f'fee{f}', 'label': f'출처 묶음 {f}', 'keywords': [f'출처{f}', f'출처{f + 5}'],
                            'deductPct': 5 * f, 'perCountKrw': f} for f in range(5)]
    return c


def state(basis):
    return {'v': 2, 'enabled': True, 'config': config(basis), 'rules': rules(),
            'answered': ['platform', 'season'], 'paid': {}, 'finals': {}}


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    write_csv(os.path.join(out_dir, '팬더티비_시즌_500.csv'))
    for basis in ('gross', 'net'):
        with open(os.path.join(out_dir, f'state_season_{basis}.json'), 'w', encoding='utf-8') as f:
            json.dump(state(basis), f, ensure_ascii=False)


if __name__ == '__main__':
    main()
