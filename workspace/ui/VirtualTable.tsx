// A table for long lists (300 broadcasters, 100,000 rows): only the rows in
// view (plus a margin) are in the page; the header stays in view.

import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef, useState } from 'preact/hooks';

export interface Column<Row> {
  key: string;
  header: ComponentChildren;
  cell: (row: Row, index: number) => ComponentChildren;
  /** Numbers are right-aligned with tabular figures. */
  numeric?: boolean;
  width?: string;
}

export interface VirtualTableProps<Row> {
  /** The table's accessible name. */
  label: string;
  columns: readonly Column<Row>[];
  rows: readonly Row[];
  rowKey: (row: Row, index: number) => string | number;
  rowHeight?: number;
  /** Height of the scrolling area in pixels. */
  height: number;
  overscan?: number;
  onRowClick?: (row: Row, index: number) => void;
}

export function visibleRange(scrollTop: number, viewport: number, rowHeight: number, count: number, overscan: number) {
  const first = Math.max(0, Math.floor(scrollTop / rowHeight) - overscan);
  const last = Math.min(count, Math.ceil((scrollTop + viewport) / rowHeight) + overscan);
  return { first, last };
}

export function VirtualTable<Row>({
  label,
  columns,
  rows,
  rowKey,
  rowHeight = 40,
  height,
  overscan = 8,
  onRowClick,
}: VirtualTableProps<Row>) {
  const scroller = useRef<HTMLDivElement>(null);
  const [scrollTop, setScrollTop] = useState(0);
  useLayoutEffect(() => {
    const element = scroller.current;
    if (element && element.scrollTop > rows.length * rowHeight) element.scrollTop = 0;
  }, [rows.length, rowHeight]);
  const { first, last } = visibleRange(scrollTop, height, rowHeight, rows.length, overscan);
  const before = first * rowHeight;
  const after = (rows.length - last) * rowHeight;
  return (
    <div
      ref={scroller}
      class="vtable"
      style={{ maxHeight: `${height}px` }}
      tabIndex={0}
      role="region"
      aria-label={label}
      onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}
    >
      <table aria-rowcount={rows.length + 1}>
        <thead>
          <tr aria-rowindex={1}>
            {columns.map((column) => (
              <th
                key={column.key}
                scope="col"
                class={column.numeric ? 'num' : undefined}
                style={column.width ? { width: column.width } : undefined}
              >
                {column.header}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {before > 0 && (
            <tr class="spacer" aria-hidden="true">
              <td colSpan={columns.length} style={{ height: `${before}px` }} />
            </tr>
          )}
          {rows.slice(first, last).map((row, offset) => {
            const index = first + offset;
            return (
              <tr
                key={rowKey(row, index)}
                aria-rowindex={index + 2}
                style={{ height: `${rowHeight}px` }}
                onClick={onRowClick ? () => onRowClick(row, index) : undefined}
              >
                {columns.map((column) => (
                  <td key={column.key} class={column.numeric ? 'num' : undefined}>
                    {column.cell(row, index)}
                  </td>
                ))}
              </tr>
            );
          })}
          {after > 0 && (
            <tr class="spacer" aria-hidden="true">
              <td colSpan={columns.length} style={{ height: `${after}px` }} />
            </tr>
          )}
        </tbody>
      </table>
    </div>
  );
}
