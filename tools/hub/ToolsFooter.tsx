import { Link } from '../../workspace/app/navigation';

/** The way back to the product, at the end of every tools page. */
export function ToolsFooter() {
  return (
    <p class="hub-footer">
      <Link href="/">모아셈로 후원 정산하기</Link>
    </p>
  );
}
