// Reading picked files one by one with progress: each file that cannot be
// read leaves its sentence in the error list, and the others are kept.

import { useState } from 'preact/hooks';
import { errMsg, readPicked, type PickedFile } from './fileKit';

export function usePicking<T extends PickedFile>(read: (file: PickedFile) => Promise<T>, pdf = false) {
  const [reading, setReading] = useState<{ done: number; total: number } | null>(null);
  const take = async (files: File[]): Promise<{ read: T[]; errors: string[] }> => {
    const out: T[] = [];
    const errors: string[] = [];
    setReading({ done: 0, total: files.length });
    for (const [i, file] of files.entries()) {
      try {
        out.push(await read(await readPicked(file)));
      } catch (error) {
        errors.push(errMsg(file.name, error, pdf));
      }
      setReading({ done: i + 1, total: files.length });
    }
    setReading(null);
    return { read: out, errors };
  };
  return { reading, take };
}
