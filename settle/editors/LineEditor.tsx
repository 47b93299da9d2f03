// A list of labelled won amounts (rank prizes, expenses).

import type { MoneyLine } from '../types';
import { Button, MoneyInput, TextField } from '../ui/kit';

export interface LineEditorProps {
  title: string;
  lines: MoneyLine[];
  onChange: (lines: MoneyLine[]) => void;
  addLabel: string;
  placeholder: string;
}

export function LineEditor({ title, lines, onChange, addLabel, placeholder }: LineEditorProps) {
  const update = (index: number, patch: Partial<MoneyLine>) =>
    onChange(lines.map((l, i) => (i === index ? { ...l, ...patch } : l)));
  return (
    <div class="line-editor">
      <h3>{title}</h3>
      {lines.map((line, index) => {
        const name = line.label || `${title} ${index + 1}`;
        return (
          <div key={index} class="line-row">
            <TextField
              aria-label={`${name} 이름`}
              value={line.label}
              placeholder={placeholder}
              onChange={(label) => update(index, { label })}
            />
            <MoneyInput
              aria-label={`${name} 금액`}
              value={line.amount}
              onChange={(amount) => update(index, { amount })}
            />
            <Button
              variant="ghost"
              aria-label={`${name} 지우기`}
              onClick={() => onChange(lines.filter((_, i) => i !== index))}
            >
              지우기
            </Button>
          </div>
        );
      })}
      <Button variant="outline" onClick={() => onChange([...lines, { label: '', amount: 0 }])}>
        {addLabel}
      </Button>
    </div>
  );
}
