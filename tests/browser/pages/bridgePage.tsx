// Built only into the test output: exposes the bridge modules to the
// browser tests and shows the share strip as the application shell does.

import { render } from 'preact';
import { getBridge } from '../../../desktop/bridge/bridge';
import { bridgeKind, deviceWord } from '../../../desktop/bridge/detect';
import * as fileTypes from '../../../desktop/bridge/fileTypes';
import { pendingShare } from '../../../desktop/bridge/pendingShare';
import { ShareStrip } from '../../../desktop/bridge/ShareStrip';

Object.assign(window, { bridgeTest: { getBridge, bridgeKind, deviceWord, fileTypes, pendingShare } });

render(<ShareStrip />, document.getElementById('app')!);
