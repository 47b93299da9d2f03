export { ArrowRight, Download, FileText, Layers, Lock, Upload } from 'lucide-preact';
