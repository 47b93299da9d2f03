import { describe, expect, test } from 'vitest';
import { channelPageAddress, livePageAddress, readChannelInput } from './channels';

describe('channel input', () => {
  test.each([
    ['panda', 'BadaBJ', 'badabj'],
    ['panda', 'https://www.pandalive.co.kr/live/play/bada_01', 'bada_01'],
    ['panda', 'pandalive.co.kr/channel/Bada', 'bada'],
    ['panda', 'm.pandalive.co.kr/play/bada', 'bada'],
    ['panda', 'https://example.com/play/bada', null],
    ['panda', 'b', null],
    ['soop', 'https://ch.sooplive.co.kr/skyblue', 'skyblue'],
    ['soop', 'https://bj.afreecatv.com/skyblue', 'skyblue'],
    ['soop', 'play.sooplive.co.kr/station/SkyBlue', 'skyblue'],
    ['soop', 'https://other.kr/skyblue', null],
    ['soop', 'ab', null],
    ['youtube', '@노을', null],
    ['youtube', 'noeul.tv', '@noeul.tv'],
    ['youtube', '@Noeul_TV', '@Noeul_TV'],
    ['youtube', 'https://www.youtube.com/@Noeul_TV', '@Noeul_TV'],
    ['youtube', 'https://youtube.com/channel/UC1234567890123456789012', 'channel/UC1234567890123456789012'],
    ['youtube', 'https://youtube.com/watch?v=abc', null],
    ['panda', '  ', ''],
  ] as const)('%s %s → %s', (platform, text, id) => {
    expect(readChannelInput(platform, text)).toBe(id);
  });

  test('page addresses', () => {
    expect(livePageAddress('panda', 'bada')).toBe('https://www.pandalive.co.kr/live/play/bada');
    expect(channelPageAddress('panda', 'bada')).toBe('https://www.pandalive.co.kr/channel/bada');
    expect(livePageAddress('soop', 'sky')).toBe('https://play.sooplive.co.kr/sky');
    expect(channelPageAddress('soop', 'sky')).toBe('https://ch.sooplive.co.kr/sky');
    expect(livePageAddress('youtube', '@noeul')).toBe('https://www.youtube.com/@noeul/live');
    expect(livePageAddress('youtube', '@noeul', 'v1')).toBe('https://www.youtube.com/watch?v=v1');
    expect(channelPageAddress('youtube', 'channel/UC1234567890123456789012')).toBe(
      'https://www.youtube.com/channel/UC1234567890123456789012',
    );
  });
});
