import { describe, expect, test } from 'vitest';
import { readStartMarkers, takeInvitation } from './markers';

const read = (address: string) => readStartMarkers(new URL(address, 'http://127.0.0.1:8080'));

describe('start markers', () => {
  test('start on the landing address opens the app without keeping the marker', () => {
    expect(read('/?start').cleanAddress).toBe('/app');
    expect(read('/?start=1&source=pwa').cleanAddress).toBe('/app?source=pwa');
  });

  test('start elsewhere is left alone', () => {
    expect(read('/tools?start').cleanAddress).toBeNull();
  });

  test('logout is read and removed', () => {
    const markers = read('/app?logout');
    expect(markers.logout).toBe(true);
    expect(markers.cleanAddress).toBe('/app');
  });

  test('share=1 asks for the shared files and is removed', () => {
    const markers = read('/?share=1');
    expect(markers.sharedFiles).toBe(true);
    expect(markers.cleanAddress).toBe('/');
  });

  test('a shared statement link is only the share viewer', () => {
    const markers = read('/?s=123e4567-e89b-12d3-a456-426614174000#k=abc');
    expect(markers.shareLink).toEqual({ id: '123e4567-e89b-12d3-a456-426614174000', key: 'abc' });
    expect(read('/?s=not-a-uuid#k=abc').shareLink).toBeNull();
  });

  test('a team invitation moves into window storage and the fragment is cleared', () => {
    const url = new URL('http://x/#join=inv1.code');
    const saved: Record<string, string> = {};
    takeInvitation(url, { setItem: (k, v) => void (saved[k] = v) });
    expect(saved).toEqual({ 'moasem:join': 'inv1.code' });
    expect(readStartMarkers(url).cleanAddress).toBe('/');
  });

  test('an address without markers needs no change', () => {
    expect(read('/app').cleanAddress).toBeNull();
  });
});
