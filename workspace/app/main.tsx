import { render } from 'preact';
import { StartPage } from './StartPage';
import './start.css';

render(<StartPage />, document.getElementById('app')!);
